// The three kinds of failure a selector handler can raise. TQPSFilter::Dispatch
// is the one place that turns them into host result codes:
//   TQMessageFailure  -> errReportString, with the text in the host's errorString
//   TQHostErrorFailure -> its 16-bit host code (userCanceledErr, memFullErr, ...)
//   anything else      -> -1
#pragma once

#include <stdexcept>
#include <string>

#include "HostInterface.h"

class TQMessageFailure : public std::runtime_error {
public:
    explicit TQMessageFailure(const std::string& text) : std::runtime_error(text) {}
};

class TQHostErrorFailure : public std::exception {
public:
    explicit TQHostErrorFailure(ps::OSErr code) : code_(code) {}
    ps::OSErr Code() const { return code_; }
    const char* what() const noexcept override { return "host error code"; }

private:
    ps::OSErr code_;
};

[[noreturn]] inline void RaiseMessage(const std::string& text) {
    throw TQMessageFailure(text);
}
[[noreturn]] inline void RaiseHostError(ps::OSErr code) {
    throw TQHostErrorFailure(code);
}
