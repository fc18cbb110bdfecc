/*
 * Runs the given function and turns an exception that escapes it into error lines and a failing
 * exit status. Handlers are tried from top to bottom, so std::logic_error must stay ahead of
 * std::exception, its base class, or its BUG prefix would be lost.
 */
#include "texttool/driver/errorHandler.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "texttool/base/console.h"
#include "texttool/base/detailedError.h"
#include "texttool/base/problemList.h"

namespace quillmark {

int runReportingErrors(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const std::logic_error& error) {
        printErrorLine(std::string("BUG: ") + error.what());
    } catch (const ProblemsError& error) {
        for (const Problem& problem : error.shown()) {
            printErrorLine("ERROR: " + problem.message);
            if (!problem.detail.empty()) {
                printErrorLine("  " + problem.detail);
            }
        }
        printErrorLine(std::string("ERROR: ") + error.what());
    } catch (const std::exception& error) {
        printErrorLine(std::string("ERROR: ") + error.what());
        // The cast finds a detail although the exception was caught by its base class.
        if (const auto* detailed = dynamic_cast<const DetailedError*>(&error);
            detailed && !detailed->detail().empty()) {
            printErrorLine("  " + detailed->detail());
        }
    } catch (...) {
        printErrorLine("CRASH: Unexpected exception");
    }
    // Every handler above ends up here.
    return errorExitStatus;
}

} // namespace quillmark
