#pragma once
// A success or an error message, and a value or an error message. Messages are Italian texts
// for the user that name the file and the reason.
#include <optional>
#include <string>
#include <utility>

struct Status {
    bool ok = true;
    std::string error;

    static Status success() { return {}; }
    static Status failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

template <class T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : failure_(std::move(failure)) { failure_.ok = false; }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return failure_.error; }
    Status status() const { return ok() ? Status::success() : failure_; }

private:
    std::optional<T> value_;
    Status failure_{false, {}};
};
