#pragma once

// `text` in German quotation marks: „abend.ini“. For std::string (UTF-8) and QString alike, so
// that every message of the program quotes names the same way; needs no library.
template <typename Text> Text Quoted(const Text& text) {
    return Text("„") + text + Text("“");
}
