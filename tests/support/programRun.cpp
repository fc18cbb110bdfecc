/*
 * Gives tests scratch directories, whole-file input and output, and captured program output.
 * Output is collected in unnamed temporary files, so a large amount cannot block the writer as a
 * full pipe would. captureStdout and captureStderr swap a descriptor of this process while a call
 * runs, whereas runProgram sets up the descriptors in a forked child. Both routes read the text
 * back through readAndClose once the writing is over.
 */
#include "tests/support/programRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "qmtest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    // mkdtemp has replaced the X characters in place, so pattern now holds the real name.
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::entries() const
{
    return entryNames(path_);
}

std::vector<std::string> entryNames(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order, so tests can compare the list only after sorting.
    std::sort(names.begin(), names.end());
    return names;
}

Bytes readFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readFileText(const fs::path& path)
{
    Bytes bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void writeFileBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // This also catches a failed open, because the stream keeps its failed state through the
    // write.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void writeFileText(const fs::path& path, const std::string& text)
{
    writeFileBytes(path, toBytes(text));
}

Bytes toBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

namespace {

// Reads a temporary file from its start and closes it.
std::string readAndClose(std::FILE* file)
{
    std::string text;
    // Descriptors made by dup2 or inherited through fork share one file offset, which stands after
    // the last byte written.
    std::rewind(file);
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    std::fclose(file);
    return text;
}

// Redirects one file descriptor into a temporary file for the duration of call.
std::string captureDescriptor(int fd, const std::function<void()>& call)
{
    // Text buffered before the call must leave now, or it would end up in the captured output.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::FILE* sink = std::tmpfile();
    if (sink == nullptr) {
        throw std::runtime_error("tmpfile failed");
    }
    int saved = dup(fd);
    dup2(fileno(sink), fd);
    auto restore = [&] {
        // What call left in the buffers has to reach the sink before fd points back to its old
        // target.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        dup2(saved, fd);
        close(saved);
    };
    try {
        call();
    } catch (...) {
        // The descriptor is put back before the exception travels on, so a failing test still
        // reports to the real stream.
        restore();
        std::fclose(sink);
        throw;
    }
    restore();
    return readAndClose(sink);
}

} // namespace

std::string captureStdout(const std::function<void()>& call)
{
    return captureDescriptor(STDOUT_FILENO, call);
}

std::string captureStderr(const std::function<void()>& call)
{
    return captureDescriptor(STDERR_FILENO, call);
}

ProgramResult runProgram(const fs::path& program, const std::vector<std::string>& args,
                         const fs::path& workingDir)
{
    std::FILE* outFile = std::tmpfile();
    std::FILE* errFile = std::tmpfile();
    if (outFile == nullptr || errFile == nullptr) {
        throw std::runtime_error("tmpfile failed");
    }
    std::vector<std::string> argvStrings;
    argvStrings.push_back(program.string());
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // These pointers lead into argvStrings, which must not change between here and execv.
    std::vector<char*> argv;
    for (auto& arg : argvStrings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(fileno(outFile), STDOUT_FILENO);
        dup2(fileno(errFile), STDERR_FILENO);
        // The change of directory comes before execv, so a relative program path is looked up from
        // workingDir. A failure here or in execv shows up as exit status 127, and _exit skips the
        // exit handlers copied from the parent.
        if (chdir(workingDir.c_str()) != 0) {
            _exit(127);
        }
        execv(argvStrings[0].c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt waitpid, in which case the wait starts again.
    while (waitpid(pid, &status, 0) < 0) {
    }
    ProgramResult result;
    result.out = readAndClose(outFile);
    result.err = readAndClose(errFile);
    // A program that ends with exit(2) gives 2, and one killed by a signal gives -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace testing_support
