#pragma once

class DocumentCommands;
class FindReplaceController;
class LayoutCommands;
class NcMathLink;
class TapeFunctions;
class TransferLink;
class WindowCommands;

/// What the handlers of the command table act on: the owner of each kind of command.
struct CommandTargets {
    WindowCommands& window;
    DocumentCommands& documents;
    LayoutCommands& layout;
    FindReplaceController& findReplace;
    TapeFunctions& tape;
    TransferLink& transfer;
    NcMathLink& ncMath;
};
