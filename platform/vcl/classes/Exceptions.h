// Stands in for the class library's exception classes: an Exception carries its message.
#pragma once

#include "platform/vcl/classes/AnsiString.h"
#include "platform/wintypes/Export.h"

#include <exception>

class OPENGLPANEL_API Exception : public std::exception {
public:
    explicit Exception(const AnsiString& message) : Message(message) {}
    const char* what() const noexcept override { return Message.c_str(); }
    AnsiString Message;
};

// A form file that cannot be read: unknown class or property, bad value, bad syntax.
class OPENGLPANEL_API EReadError : public Exception {
    using Exception::Exception;
};
class OPENGLPANEL_API EClassNotFound : public EReadError {
    using EReadError::EReadError;
};
// No X server to show windows on (Initialize): the program cannot run at all.
class OPENGLPANEL_API EDisplayUnavailable : public Exception {
    using Exception::Exception;
};
class OPENGLPANEL_API EInvalidOperation : public Exception {
    using Exception::Exception;
};
// The printer cannot do what was asked: no printer, no default one, a print job that fails.
class OPENGLPANEL_API EPrinter : public Exception {
    using Exception::Exception;
};

// Files: one that cannot be opened or created, and a stream that cannot be read or written.
class OPENGLPANEL_API EStreamError : public Exception {
    using Exception::Exception;
};
class OPENGLPANEL_API EFileStreamError : public EStreamError {
    using EStreamError::EStreamError;
};
class OPENGLPANEL_API EFOpenError : public EFileStreamError {
    using EFileStreamError::EFileStreamError;
};
class OPENGLPANEL_API EFCreateError : public EFileStreamError {
    using EFileStreamError::EFileStreamError;
};
class OPENGLPANEL_API EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};
// A picture file the graphics classes cannot read.
class OPENGLPANEL_API EInvalidGraphic : public Exception {
    using Exception::Exception;
};
class OPENGLPANEL_API EOutOfResources : public Exception {
    using Exception::Exception;
};
