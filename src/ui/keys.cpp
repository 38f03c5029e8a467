/*
 * Each question loops on waitKey, passing over keys that do not answer it, and then drops keys
 * still pending so that they do not answer the next one.
 */
#include "ui/keys.h"

#include "ui/frames.h"

namespace tovalind {

Key upperKey(Key key) {
    // Small ASCII letters lie 32 above their capitals: a is 97, A is 65.
    if (key >= U'a' && key <= U'z') return key - 32;
    if (key == U'æ') return U'Æ';
    if (key == U'ø') return U'Ø';
    if (key == U'å') return U'Å';
    return key;
}

void waitEnterSpace(Machine& m) {
    m.pause(1.0);
    // Codes made when the program is built: it ends nearly every visit and event.
    printAtSameLine(m, 23, 3, "Tryk Enter/Space"_codes);
    for (;;) {
        const Key key = m.waitKey();
        if (key == kEnter || key == kSpace) break;
    }
    m.discardKeys(20);
}

void readChoiceKey(Machine& m, float& mode, std::string& answer) {
    // Read before mode is reset below. With 3 the keys 1 to 3 are taken; with 0 the J/N branch
    // runs.
    const int digits = static_cast<int>(mode);
    for (;;) {
        const Key key = upperKey(m.waitKey());
        if (digits <= 0) {
            if (key == U'J' || key == U'+') {
                answer = "J";
                break;
            }
            if (key == U'N' || key == U'-') {
                answer = "N";
                break;
            }
        } else if (key >= U'1' && key <= static_cast<Key>(U'0' + digits)) {
            answer = std::string(1, static_cast<char>(key));
            break;
        }
    }
    mode = 0.0f;
    m.discardKeys(5);
}

}  // namespace tovalind
