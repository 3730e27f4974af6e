// Stands in for the class library's exception classes: an Exception carries its message.
#pragma once

#include "platform/vcl/classes/AnsiString.h"

#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(const AnsiString& message) : Message(message) {}
    const char* what() const noexcept override { return Message.c_str(); }
    AnsiString Message;
};

// A form file that cannot be read: unknown class or property, bad value, bad syntax.
class EReadError : public Exception {
    using Exception::Exception;
};
class EClassNotFound : public EReadError {
    using EReadError::EReadError;
};
// No X server to show windows on (Initialize): the program cannot run at all.
class EDisplayUnavailable : public Exception {
    using Exception::Exception;
};
class EInvalidOperation : public Exception {
    using Exception::Exception;
};
// The printer cannot do what was asked: no printer, no default one, a print job that fails.
class EPrinter : public Exception {
    using Exception::Exception;
};

// Files: one that cannot be opened or created, and a stream that cannot be read or written.
class EStreamError : public Exception {
    using Exception::Exception;
};
class EFileStreamError : public EStreamError {
    using EStreamError::EStreamError;
};
class EFOpenError : public EFileStreamError {
    using EFileStreamError::EFileStreamError;
};
class EFCreateError : public EFileStreamError {
    using EFileStreamError::EFileStreamError;
};
class EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};
// A picture file the graphics classes cannot read.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};
class EOutOfResources : public Exception {
    using Exception::Exception;
};
