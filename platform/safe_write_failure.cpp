/*
 * Builds the results of a safe write: a German refusal put together sentence by sentence, or a
 * plain success.
 */
#include "platform/safe_write_failure.h"

std::string SafeWriteQuoted(const std::string& path) {
    return "„" + path + "“";
}

SafeWriteResult SafeWriteFailure::Because(const std::string& reason) const {
    SafeWriteResult result;
    result.message = "Die Datei " + SafeWriteQuoted(path_) + " konnte nicht geschrieben werden.";
    // An empty reason adds nothing, not even the space that would separate it.
    if (!reason.empty()) {
        result.message += " " + reason;
    }
    if (oldFileKept_) {
        result.message += " Die bisherige Datei bleibt unverändert.";
    }
    return result;
}

SafeWriteResult SafeWriteSuccess() {
    SafeWriteResult result;
    result.ok = true;
    return result;
}
