#include "survey_text.h"

namespace norvessa {

std::string surveyBoxText(std::string_view text)
{
    std::string out(text);
    toSurveyBoxText(out);
    return out;
}

void toSurveyBoxText(std::string& text)
{
    // Bytes to add: one for every CR or LF that is not half of a CR LF.
    std::size_t added = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] == '\r') {
            if (i + 1 < size && text[i + 1] == '\n') {
                ++i;
            } else {
                ++added;
            }
        } else if (text[i] == '\n') {
            ++added;
        }
    }
    if (added == 0) {
        return;
    }
    text.resize(size + added);
    // From the end: `dst` stays at or after `src`, so every byte is read before
    // its place is written. A CR seen here is never the first half of a CR LF,
    // because the LF after it took both.
    std::size_t src = size;
    std::size_t dst = size + added;
    while (src > 0 && dst > src) {
        const char c = text[--src];
        if (c == '\n') {
            if (src > 0 && text[src - 1] == '\r') {
                --src;
            }
            text[--dst] = '\n';
            text[--dst] = '\r';
        } else if (c == '\r') {
            text[--dst] = '\n';
            text[--dst] = '\r';
        } else {
            text[--dst] = c;
        }
    }
}

} // namespace norvessa
