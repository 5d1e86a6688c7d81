// The parts of atomic writing that are the same on every system: the
// temporary's name and the refusals' words.
#include "atomic_file.h"

namespace norvessa {

namespace {

constexpr std::string_view TemporaryMark = ".norvessa-";

} // namespace

std::string temporaryNameFor(std::string_view name, std::string_view suffix)
{
    const std::size_t fixed = 1 + TemporaryMark.size() + suffix.size();
    std::size_t keep = name.size();
    if (fixed + keep > MaxFileNameBytes) {
        keep = MaxFileNameBytes > fixed ? MaxFileNameBytes - fixed : 0;
        // Back off to the first byte of a UTF-8 character (not 10xxxxxx): at
        // most three bytes, the most a character has after its first. A
        // longer run is no UTF-8 (a GBK name, say) and is cut where it stands.
        for (int back = 0; back < 3 && keep > 0; ++back) {
            if ((static_cast<unsigned char>(name[keep]) & 0xC0) != 0x80)
                break;
            --keep;
        }
        if ((static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            keep = MaxFileNameBytes - fixed;
    }
    std::string temp = ".";
    temp.append(name.substr(0, keep));
    temp.append(TemporaryMark);
    temp.append(suffix);
    return temp;
}

const char* refusalReason(WriteRefusal refusal)
{
    switch (refusal) {
    case WriteRefusal::NotRegularFile:
        return "不是普通文件";
    case WriteRefusal::ReadOnly:
        return "文件是只读的";
    case WriteRefusal::None:
        break;
    }
    return "";
}

const char* refusalReasonInEnglish(WriteRefusal refusal)
{
    switch (refusal) {
    case WriteRefusal::NotRegularFile:
        return "not a regular file";
    case WriteRefusal::ReadOnly:
        return "the file is read-only";
    case WriteRefusal::None:
        break;
    }
    return "";
}

} // namespace norvessa
