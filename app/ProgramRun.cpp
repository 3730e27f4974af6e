/*
 * Passes an exception that escaped the run to the application's exception display.
 */
#include "app/ProgramRun.h"

void ShowEscapedException(const std::exception_ptr& escaped)
{
    try {
        // Rethrown so the exception is the one being handled below.
        std::rethrow_exception(escaped);
    } catch (...) {
        Application->HandleException(Application);
    }
}
