#pragma once

// What stopped a download: the step that failed. The numbers are kept by callers that report them.
namespace HttpErrors {
constexpr int NONE = 0;
constexpr int BAD_URL = 1; // not an http or https address, even with "http://" in front
constexpr int OPEN_TARGET = 2; // the target file cannot be opened for writing
constexpr int TRUNCATE_TARGET = 3; // the target file cannot be emptied
constexpr int START = 4; // the transfer cannot be started
constexpr int CONNECT = 5; // no connection: unknown host, refused, proxy unreachable
constexpr int REQUEST = 6; // the request could not be sent or got no answer (TLS, time-out)
constexpr int STATUS = 7; // the server answered with another status than 200 or 206; the detail holds it
constexpr int QUERY_STATUS = 8; // an answer without a status
constexpr int TRANSFER = 9; // the body broke off, or writing the file failed
} // namespace HttpErrors
