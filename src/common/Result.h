#pragma once
// A success or an error, and a value or an error. An error carries a code that callers test and
// a message for the user (an Italian text that names the file and the reason).
#include <optional>
#include <string>
#include <utility>

enum class ErrorCode {
    None,
    Failed,        // any other failure; the message says why
    Missing,       // the file or folder does not exist
    NotAFile,      // the name is a folder or another kind of entry
    Unreadable,    // the file exists but cannot be read
    ReadOnly,      // read-only, and the user may make it writable
    NotWritable,   // read-only, and this user cannot make it writable
    WriteFailed,   // writing, flushing or renaming failed; the file is as it was
    ChangedOnDisk, // the file is no longer the one that was read
    Invalid,       // the content or a request cannot be handled as asked
};

struct Status {
    bool ok = true;
    std::string error;
    ErrorCode code = ErrorCode::None;

    static Status success() { return {}; }
    static Status failure(std::string message) {
        return {false, std::move(message), ErrorCode::Failed};
    }
    static Status failure(ErrorCode code, std::string message) {
        return {false, std::move(message), code};
    }
    explicit operator bool() const { return ok; }
};

template <class T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : failure_(std::move(failure)) {
        failure_.ok = false;
        if (failure_.code == ErrorCode::None) failure_.code = ErrorCode::Failed;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return failure_.error; }
    ErrorCode code() const { return ok() ? ErrorCode::None : failure_.code; }
    Status status() const { return ok() ? Status::success() : failure_; }

private:
    std::optional<T> value_;
    Status failure_{false, {}, ErrorCode::Failed};
};
