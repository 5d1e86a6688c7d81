// window_texts: what a dialog of another program shows, for the tests that
// drive the installer's pages under Wine.
//
//   window_texts texts <title part> [<awaited text>]
//       waits (at most two minutes) for a visible top-level window whose title
//       holds <title part> and, when given, a visible control or tree item
//       whose text holds <awaited text>; then prints the window and each
//       visible control with a text, one a line, in UTF-8:
//         window <TAB> left,top,right,bottom <TAB> title
//         font <TAB> asked face <TAB> points <TAB> face got
//         <kind> <TAB> class <TAB> left,top,right,bottom <TAB> check <TAB> enabled <TAB> missing
//         <TAB> text
//       kind is "control" or "item" (a tree view's item); check is 0 or 1 for
//       check boxes and tree items, "-" otherwise; enabled is 1 for a control
//       that takes clicks (an item: its tree's); missing is how many of the
//       text's characters the dialog font has no glyph for (rectangles are
//       screen pixels).
//   window_texts gone <title part>
//       waits (at most two minutes) until no visible top-level window's title
//       holds <title part>.
//   window_texts glyphs <program.exe> <text>...
//       prints the font lines of the program's dialogs and, for each text,
//       "glyphs <TAB> missing <TAB> text".
//
// The dialog font is read from the dialog templates of the program that owns
// the window (the face and size every page of it is made with) and made here
// in the same Wine prefix, so it resolves as it does for that program: a
// handle to the program's own font has no meaning in another process.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

// <windows.h> first: the other system headers build on its types.
#include <windows.h>

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>

namespace {

struct DialogFont {
    std::wstring face;
    int points = 0;
};

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// One line on standard output, tabs and line ends inside a text shown as \t, \r, \n.
void printLine(const std::wstring& line)
{
    std::wstring shown;
    for (const wchar_t c : line) {
        if (c == L'\r')
            shown += L"\\r";
        else if (c == L'\n')
            shown += L"\\n";
        else
            shown += c;
    }
    const std::string bytes = utf8(shown) + "\n";
    fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::wstring rectText(const RECT& r)
{
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right) + L"," + std::to_wstring(r.bottom);
}

// A sz_Or_Ord field of a dialog template: none, an ordinal or a string.
const WORD* skipNameOrOrdinal(const WORD* p)
{
    if (*p == 0x0000)
        return p + 1;
    if (*p == 0xFFFF)
        return p + 2;
    while (*p != 0)
        ++p;
    return p + 1;
}

// The font of a dialog template (DLGTEMPLATE or DLGTEMPLATEEX), if it names one.
bool templateFont(const void* resource, DialogFont& font)
{
    const auto* words = static_cast<const WORD*>(resource);
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    DWORD style = 0;
    const WORD* p = nullptr;
    if (extended) {
        // dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy
        std::memcpy(&style, words + 6, sizeof style);
        p = words + 13;
    } else {
        // style, dwExtendedStyle, cdit, x, y, cx, cy
        std::memcpy(&style, words, sizeof style);
        p = words + 9;
    }
    if ((style & DS_SETFONT) == 0)
        return false;
    p = skipNameOrOrdinal(p); // menu
    p = skipNameOrOrdinal(p); // class
    p = skipNameOrOrdinal(p); // title
    font.points = *p++;
    if (extended)
        p += 2; // weight, italic and charset
    font.face = reinterpret_cast<const wchar_t*>(p);
    return true;
}

BOOL CALLBACK collectDialogFont(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param)
{
    auto& fonts = *reinterpret_cast<std::vector<DialogFont>*>(param);
    HRSRC found = FindResourceW(module, name, type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    DialogFont font;
    if (data && templateFont(data, font)) {
        const bool known = std::any_of(fonts.begin(), fonts.end(), [&](const DialogFont& f) {
            return f.face == font.face && f.points == font.points;
        });
        if (!known)
            fonts.push_back(font);
    }
    return TRUE;
}

std::vector<DialogFont> dialogFonts(const std::wstring& program)
{
    std::vector<DialogFont> fonts;
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module) {
        EnumResourceNamesW(module, MAKEINTRESOURCEW(5) /* RT_DIALOG */, collectDialogFont,
                           reinterpret_cast<LONG_PTR>(&fonts));
        FreeLibrary(module);
    }
    return fonts;
}

// The fonts as this process gets them, and how many characters of a text
// the poorest of them has no glyph for.
class GlyphCheck {
public:
    explicit GlyphCheck(const std::vector<DialogFont>& fonts) : m_dc(CreateCompatibleDC(nullptr))
    {
        for (const DialogFont& f : fonts) {
            LOGFONTW logical{};
            logical.lfHeight = -MulDiv(f.points, GetDeviceCaps(m_dc, LOGPIXELSY), 72);
            logical.lfWeight = FW_NORMAL;
            logical.lfCharSet = DEFAULT_CHARSET;
            wcsncpy(logical.lfFaceName, f.face.c_str(), LF_FACESIZE - 1);
            m_fonts.push_back(CreateFontIndirectW(&logical));
            SelectObject(m_dc, m_fonts.back());
            printLine(L"font\t" + f.face + L"\t" + std::to_wstring(f.points) + L"\t" + family());
        }
    }
    ~GlyphCheck()
    {
        DeleteDC(m_dc);
        for (HFONT f : m_fonts)
            DeleteObject(f);
    }
    GlyphCheck(const GlyphCheck&) = delete;
    GlyphCheck& operator=(const GlyphCheck&) = delete;

    int missing(const std::wstring& text) const
    {
        std::wstring drawn;
        for (const wchar_t c : text) {
            if (c >= L' ')
                drawn += c;
        }
        if (drawn.empty())
            return 0;
        int worst = m_fonts.empty() ? static_cast<int>(drawn.size()) : 0;
        std::vector<WORD> glyphs(drawn.size());
        for (HFONT f : m_fonts) {
            SelectObject(m_dc, f);
            GetGlyphIndicesW(m_dc, drawn.c_str(), static_cast<int>(drawn.size()), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS);
            worst =
                std::max(worst, static_cast<int>(std::count(glyphs.begin(), glyphs.end(), 0xFFFF)));
        }
        return worst;
    }

private:
    // The family of the font file the name resolved to: GetTextFace gives
    // back the name asked for when FontSubstitutes replaced it.
    std::wstring family() const
    {
        const UINT size = GetOutlineTextMetricsW(m_dc, 0, nullptr);
        if (size == 0)
            return L"?";
        std::vector<char> buffer(size);
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        GetOutlineTextMetricsW(m_dc, size, metrics);
        const auto offset = reinterpret_cast<uintptr_t>(metrics->otmpFamilyName);
        return reinterpret_cast<const wchar_t*>(buffer.data() + offset);
    }

    HDC m_dc;
    std::vector<HFONT> m_fonts;
};

struct Shown {
    std::wstring kind, className, check, text;
    RECT rect{};
    bool enabled = true;
};

std::wstring windowText(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length) ||
        length == 0)
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(copied);
    return text;
}

// A tree view's items live in its own process: read them through memory
// reserved there.
void treeItems(HWND tree, std::vector<Shown>& shown)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(tree, &pid);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return;
    constexpr size_t chars = 512;
    const size_t size = sizeof(TVITEMW) + sizeof(RECT) + chars * sizeof(wchar_t);
    auto* remote =
        static_cast<char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    if (!remote) {
        CloseHandle(process);
        return;
    }
    auto* remoteItem = reinterpret_cast<TVITEMW*>(remote);
    auto* remoteRect = reinterpret_cast<RECT*>(remote + sizeof(TVITEMW));
    auto* remoteText = reinterpret_cast<wchar_t*>(remote + sizeof(TVITEMW) + sizeof(RECT));
    std::vector<HTREEITEM> pending;
    pending.push_back(
        reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    while (!pending.empty()) {
        HTREEITEM item = pending.back();
        pending.pop_back();
        if (!item)
            continue;
        pending.push_back(reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))));
        pending.push_back(reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))));
        TVITEMW request{};
        request.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
        request.hItem = item;
        request.stateMask = TVIS_STATEIMAGEMASK;
        request.pszText = remoteText;
        request.cchTextMax = chars;
        SIZE_T moved = 0;
        WriteProcessMemory(process, remoteItem, &request, sizeof request, &moved);
        if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remoteItem)))
            continue;
        TVITEMW answer{};
        std::wstring text(chars, L'\0');
        ReadProcessMemory(process, remoteItem, &answer, sizeof answer, &moved);
        ReadProcessMemory(process, remoteText, text.data(), chars * sizeof(wchar_t), &moved);
        text.resize(wcsnlen(text.c_str(), chars));
        RECT rect{};
        std::memcpy(&rect, &item, sizeof item); // TVM_GETITEMRECT takes the item in the rectangle
        WriteProcessMemory(process, remoteRect, &rect, sizeof rect, &moved);
        if (SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(remoteRect))) {
            ReadProcessMemory(process, remoteRect, &rect, sizeof rect, &moved);
            MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        } else {
            rect = RECT{};
        }
        // State images 1 and 4 are an empty box (4 read-only), 2 and 5 a ticked one.
        const UINT image = (answer.state & TVIS_STATEIMAGEMASK) >> 12;
        const std::wstring check = image == 2 || image == 5 ? L"1" : image == 0 ? L"-" : L"0";
        shown.push_back(
            {L"item", L"SysTreeView32", check, text, rect, IsWindowEnabled(tree) != FALSE});
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
}

BOOL CALLBACK collectControl(HWND control, LPARAM param)
{
    auto& shown = *reinterpret_cast<std::vector<Shown>*>(param);
    if (!IsWindowVisible(control))
        return TRUE;
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    if (wcscmp(className, L"SysTreeView32") == 0) {
        treeItems(control, shown);
        return TRUE;
    }
    const std::wstring text = windowText(control);
    if (text.empty() || wcscmp(className, L"#32770") == 0)
        return TRUE;
    // A picture's static holds its resource's number, not a text.
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (wcscmp(className, L"Static") == 0 &&
        ((style & SS_TYPEMASK) == SS_ICON || (style & SS_TYPEMASK) == SS_BITMAP))
        return TRUE;
    std::wstring check = L"-";
    if (wcscmp(className, L"Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
            type == BS_AUTORADIOBUTTON) {
            DWORD_PTR state = 0;
            SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
            check = state == BST_CHECKED ? L"1" : L"0";
        }
    }
    RECT rect{};
    GetWindowRect(control, &rect);
    shown.push_back({L"control", className, check, text, rect, IsWindowEnabled(control) != FALSE});
    return TRUE;
}

struct Search {
    std::wstring titlePart;
    HWND found = nullptr;
};

BOOL CALLBACK findWindow(HWND window, LPARAM param)
{
    auto& search = *reinterpret_cast<Search*>(param);
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (std::wstring(title).find(search.titlePart) == std::wstring::npos)
        return TRUE;
    search.found = window;
    return FALSE;
}

std::wstring programOf(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    wchar_t path[MAX_PATH * 2] = {};
    DWORD size = MAX_PATH * 2;
    const BOOL ok = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    return ok ? std::wstring(path, size) : std::wstring();
}

int texts(const std::wstring& titlePart, const std::wstring& awaited)
{
    // Polled until the page is there: the other program draws its pages in
    // its own time.
    const ULONGLONG deadline = GetTickCount64() + 120000;
    HWND window = nullptr;
    std::vector<Shown> shown;
    for (;;) {
        Search search{titlePart};
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
        window = search.found;
        shown.clear();
        if (window) {
            EnumChildWindows(window, collectControl, reinterpret_cast<LPARAM>(&shown));
            const bool there =
                awaited.empty() || std::any_of(shown.begin(), shown.end(), [&](const Shown& s) {
                    return s.text.find(awaited) != std::wstring::npos;
                });
            if (there)
                break;
        }
        if (GetTickCount64() > deadline) {
            printLine(L"window_texts: no window \"" + titlePart + L"\" showing \"" + awaited +
                      L"\"; last seen:");
            for (const Shown& s : shown)
                printLine(L"  " + s.className + L"\t" + s.text);
            return 1;
        }
        Sleep(50);
    }
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    RECT rect{};
    GetWindowRect(window, &rect);
    printLine(L"window\t" + rectText(rect) + L"\t" + title);
    const GlyphCheck glyphs(dialogFonts(programOf(window)));
    for (const Shown& s : shown) {
        printLine(s.kind + L"\t" + s.className + L"\t" + rectText(s.rect) + L"\t" + s.check +
                  L"\t" + (s.enabled ? L"1" : L"0") + L"\t" +
                  std::to_wstring(glyphs.missing(s.text)) + L"\t" + s.text);
    }
    return 0;
}

int gone(const std::wstring& titlePart)
{
    const ULONGLONG deadline = GetTickCount64() + 120000;
    for (;;) {
        Search search{titlePart};
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            return 0;
        if (GetTickCount64() > deadline) {
            printLine(L"window_texts: the window \"" + titlePart + L"\" is still there");
            return 1;
        }
        Sleep(50);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"texts" && (argc == 3 || argc == 4))
        return texts(argv[2], argc == 4 ? argv[3] : L"");
    if (command == L"gone" && argc == 3)
        return gone(argv[2]);
    if (command == L"glyphs" && argc >= 3) {
        const GlyphCheck glyphs(dialogFonts(argv[2]));
        for (int i = 3; i < argc; ++i)
            printLine(L"glyphs\t" + std::to_wstring(glyphs.missing(argv[i])) + L"\t" + argv[i]);
        return 0;
    }
    fputs("usage: window_texts texts <title part> [<awaited text>]\n"
          "       window_texts gone <title part>\n"
          "       window_texts glyphs <program.exe> <text>...\n",
          stderr);
    return 2;
}
