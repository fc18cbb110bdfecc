#include "texttool/driver/errorHandler.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "texttool/driver/messages.h"

namespace quillmark {

int runReportingErrors(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const std::logic_error& error) {
        printErrorLine(std::string("BUG: ") + error.what());
    } catch (const std::exception& error) {
        printErrorLine(std::string("ERROR: ") + error.what());
    } catch (...) {
        printErrorLine("CRASH: Unexpected exception");
    }
    return errorExitStatus;
}

} // namespace quillmark
