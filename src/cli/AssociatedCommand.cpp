#include "cli/Commands.h"

int runAssociatedCommand(CliContext& ctx) {
    ctx.err << "pelmar: this command is not available yet\n";
    return 2;
}
