#include "app/ProgramRun.h"

void ShowEscapedException(const std::exception_ptr& escaped)
{
    try {
        std::rethrow_exception(escaped);
    } catch (const Exception& exception) {
        Application->ShowException(&exception);
    } catch (const std::exception& exception) {
        const Exception shown(exception.what());
        Application->ShowException(&shown);
    } catch (...) {
        const Exception shown("Unknown exception");
        Application->ShowException(&shown);
    }
}
