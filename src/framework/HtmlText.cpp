/*
 * Escapes text for HTML in one pass, so the ampersands it writes are not escaped again.
 */
#include "framework/HtmlText.h"

namespace blendrix {

std::string HtmlText::Escaped(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            default:
                // A single quote passes unchanged, so attribute values need double quotes around
                // them.
                s += c;
        }
    }
    return s;
}

}  // namespace blendrix
