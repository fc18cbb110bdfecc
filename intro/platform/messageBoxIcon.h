/*
 * Lets message box code name an icon without including the whole platform interface.
 */
#pragma once

namespace platform {

enum class MessageBoxIcon { exclamation, information };

} // namespace platform
