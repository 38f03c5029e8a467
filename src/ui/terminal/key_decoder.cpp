/*
 * Decodes a terminal's byte stream into keys, however the bytes are split between reads. feed()
 * collects bytes in partial_ and decodeOne() takes one key or sequence at a time off its front,
 * queueing keys in keys_ for next(). An unfinished sequence stays in partial_ for the next feed().
 * The caller has to call flush() when no more bytes come, or a lone Escape stays waiting.
 */
#include "ui/terminal/key_decoder.h"

namespace tovalind::terminal {
namespace {

constexpr char kEsc = '\x1b';
// Longer than any key's sequence: past this it is noise.
constexpr std::size_t kLongestSequence = 32;

// Counts the whole sequence including the lead byte; 0 means the byte cannot start a character.
int utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    partial_.append(bytes);
    // Each true from decodeOne() has removed at least one byte, so the loop ends.
    while (!partial_.empty() && decodeOne()) {
    }
}

bool KeyDecoder::decodeOne() {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(partial_[i]); };
    const std::size_t size = partial_.size();
    std::size_t used = 0;

    if (partial_[0] == kEsc) {
        // This may be the Escape key or the start of a sequence; the next byte or flush() decides.
        if (size < 2) return false;
        if (partial_[1] == '[') {
            // CSI: parameter and intermediate bytes, then one final byte.
            std::size_t i = 2;
            while (i < size && byte(i) >= 0x20 && byte(i) <= 0x3F) ++i;
            if (i == size) {
                if (size < kLongestSequence) return false;
                used = size;
            } else {
                // A byte that cannot end the sequence starts the next key instead.
                used = byte(i) >= 0x40 && byte(i) <= 0x7E ? i + 1 : i;
            }
        } else if (partial_[1] == 'O') {
            // This form is one byte after the O, so three bytes in all, dropped without a key.
            if (size < 3) return false;
            used = 3;
        } else {
            // Escape followed by another key (Alt held, or two quick presses): both count.
            keys_.push_back(kEscape);
            // Only the Escape is consumed; the byte after it is decoded on the next round.
            used = 1;
        }
        partial_.erase(0, used);
        return true;
    }

    const unsigned char lead = byte(0);
    const int length = utf8Length(lead);
    if (length == 1) {
        Key key = lead;
        if (lead == '\r' || lead == '\n') key = kEnter;
        if (lead == 127 || lead == 8) key = kBackspace;
        keys_.push_back(key);
        partial_.erase(0, 1);
        return true;
    }
    if (length == 0) {
        partial_.erase(0, 1);  // a stray continuation byte
        return true;
    }
    // The shift leaves the lead's payload bits, 5, 4 or 3 for lengths 2, 3 and 4. For C3 A5 that
    // is 3, and the loop makes (3 << 6) | 0x25 = 0xE5.
    char32_t cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // Nothing has been erased yet, so the next feed() starts again from the lead byte.
        if (static_cast<std::size_t>(i) >= size) return false;
        const unsigned char b = byte(static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            partial_.erase(0, static_cast<std::size_t>(i));  // broken: resync on this byte
            return true;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    const bool overlong =
        (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    // Overlong forms, surrogates and values past U+10FFFF give no key, but their bytes are still
    // consumed below.
    if (!overlong && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) keys_.push_back(cp);
    partial_.erase(0, static_cast<std::size_t>(length));
    return true;
}

void KeyDecoder::flush() {
    if (partial_.empty()) return;
    if (partial_ == std::string(1, kEsc)) keys_.push_back(kEscape);
    partial_.clear();
}

std::optional<Key> KeyDecoder::next() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace tovalind::terminal
