// sweepora-cli: the junk search and disposal of the window, from a command line.
#include "cli/Run.h"
#include "cli/StdIo.h"
#include "platform/Terminal.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace sweepora;
    ReportBrokenPipes();
    CatchInterrupts();
    if (!IsTerminal(StandardStream::Output))
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    cli::StdioOutput out(stdout);
    cli::StdioOutput err(stderr);
    cli::SystemConsole console;
    cli::Io io{out, err, console};
    return cli::RunCli(std::vector<std::string>(argv + 1, argv + argc), io);
}
