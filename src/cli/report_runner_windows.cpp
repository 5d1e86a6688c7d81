// The report writer on Windows: norvessa-report.exe from this program's own
// folder (GetModuleFileNameW), started with CreateProcessW, its standard
// input an anonymous pipe that carries the request, its output and error
// this program's. The same time limit holds: a writer still running then is
// terminated.
#include "report_runner.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <thread>

#include <windows.h>

#include "fileio/windows_paths.h"

namespace norvessa::cli {
namespace {

constexpr const wchar_t* WriterName = L"norvessa-report.exe";

std::wstring folderOfThisProgram()
{
    std::wstring buffer(32768, L'\0');
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0 || n >= buffer.size()) {
        return {};
    }
    buffer.resize(n);
    const std::size_t slash = buffer.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : buffer.substr(0, slash);
}

bool isFile(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The installed writer (libexec, relative to bin), else the one beside this
// program (the Windows installation and a build tree).
std::wstring findWriter()
{
    const std::wstring folder = folderOfThisProgram();
    if (folder.empty()) {
        return {};
    }
    const std::wstring relative = windows::widePath(NORVESSA_REPORT_DIR_FROM_BIN);
    for (const std::wstring& candidate :
         {folder + L"\\" + relative + L"\\" + WriterName, folder + L"\\" + WriterName}) {
        if (isFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

// An inheritable copy of this process's standard handle `which`, or null.
HANDLE inheritable(DWORD which)
{
    const HANDLE h = ::GetStdHandle(which);
    HANDLE copy = nullptr;
    if (h == nullptr || h == INVALID_HANDLE_VALUE ||
        !::DuplicateHandle(::GetCurrentProcess(), h, ::GetCurrentProcess(), &copy, 0, TRUE,
                           DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return copy;
}

void closeIfOpen(HANDLE h)
{
    if (h != nullptr && h != INVALID_HANDLE_VALUE) {
        ::CloseHandle(h);
    }
}

} // namespace

int runReportWriter(const ReportRequest& request, std::string& error)
{
    const std::wstring writer = findWriter();
    if (writer.empty()) {
        error = "cannot find the report writer norvessa-report.exe (installed beside "
                "norvessa-compute.exe)";
        return 2;
    }
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0) ||
        !::SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0)) {
        error = "cannot start the report writer: " + windows::errorText(::GetLastError());
        closeIfOpen(readEnd);
        closeIfOpen(writeEnd);
        return 2;
    }
    const HANDLE out = inheritable(STD_OUTPUT_HANDLE);
    const HANDLE err = inheritable(STD_ERROR_HANDLE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = readEnd;
    startup.hStdOutput = out;
    startup.hStdError = err;
    std::wstring commandLine = L"\"" + writer + L"\"";
    PROCESS_INFORMATION process{};
    const BOOL started =
        ::CreateProcessW(writer.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                         CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup, &process);
    const DWORD startFailure = ::GetLastError();
    ::CloseHandle(readEnd);
    closeIfOpen(out);
    closeIfOpen(err);
    if (!started) {
        ::CloseHandle(writeEnd);
        error = "cannot run the report writer " + windows::utf8Path(writer) + ": " +
                windows::errorText(startFailure);
        return 2;
    }
    ::CloseHandle(process.hThread);

    // The request goes in on a thread of its own, so that a writer that never
    // reads cannot hold this program past the time limit: once the writer is
    // gone, its end of the pipe is closed and the write fails.
    const std::string bytes = encodeReportRequest(request);
    std::thread sender([writeEnd, &bytes] {
        std::string_view left(bytes);
        while (!left.empty()) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left.size(), 1u << 20));
            if (!::WriteFile(writeEnd, left.data(), chunk, &written, nullptr)) {
                break; // the writer ended early: its status tells why
            }
            left.remove_prefix(written);
        }
        ::CloseHandle(writeEnd);
    });
    const std::chrono::seconds limit = reportWriterTimeLimit(request);
    const DWORD limitMs =
        static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(limit).count());
    const DWORD waited = ::WaitForSingleObject(process.hProcess, limitMs);
    if (waited != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 1);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        sender.join();
        ::CloseHandle(process.hProcess);
        error = "the report writer did not finish within " + std::to_string(limit.count()) +
                " s and was stopped";
        return 2;
    }
    sender.join();
    DWORD code = 0;
    const BOOL known = ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    if (!known) {
        error = "lost the report writer: " + windows::errorText(::GetLastError());
        return 2;
    }
    if (code == 0 || code == 2) {
        return static_cast<int>(code); // the writer has given its own message
    }
    // Exceptions end a process with their NTSTATUS (0xC0000005 and the like).
    if ((code & 0xC0000000u) == 0xC0000000u) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
        error = std::string("the report writer ended abnormally (") + hex + ")";
        return 2;
    }
    error = "the report writer failed (exit status " + std::to_string(code) + ")";
    return 2;
}

} // namespace norvessa::cli
