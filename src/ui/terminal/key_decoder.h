// Turns the bytes a terminal sends into the keys of the old keyboard.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "ui/platform.h"

namespace tovalind::terminal {

class KeyDecoder {
public:
    // Decodes UTF-8 and the escape sequences of function and arrow keys, which are dropped.
    void feed(std::string_view bytes);
    // True while the bytes so far end in the middle of a sequence (perhaps a lone Escape).
    bool incomplete() const { return !partial_.empty(); }
    // No more bytes came: a lone Escape is the Escape key, anything else unfinished is dropped.
    void flush();

    bool hasKey() const { return !keys_.empty(); }
    std::optional<Key> next();

private:
    // Decodes from the front of partial_; false when what is left needs more bytes.
    bool decodeOne();

    std::string partial_;
    std::deque<Key> keys_;
};

}  // namespace tovalind::terminal
