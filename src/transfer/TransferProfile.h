#pragma once

#include <QByteArray>
#include <QString>

/// How one machine's serial line is set up and what it wants around a program: everything
/// the sender and the receiver read, stored per machine in the settings.
struct TransferProfile {
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };
    enum class Flow { None, XonXoff, RtsCts, Both };
    enum class EndOfBlock { Lf, CrLf, LfCrCr, Cr };

    QString name;
    QString port;
    int baud = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    Flow flow = Flow::XonXoff;
    char xon = 0x11;
    char xoff = 0x13;

    // Sending
    bool leaderEndOfBlock = false; ///< an end of block before anything else
    int leaderNuls = 0;            ///< NULs sent first (tape leader)
    bool leaderPercent = true;     ///< "%" and an end of block, unless the text starts so
    bool trailerPercent = true;    ///< "%" and an end of block, unless the text ends so
    int trailerNuls = 0;
    EndOfBlock endOfBlock = EndOfBlock::CrLf;
    int blockDelayMs = 0;    ///< a pause after each block
    int sendTimeoutS = 60;   ///< the longest wait for XON or CTS before the send fails; 0: none
    bool waitForXon = false; ///< the first byte waits for the machine's XON
    int pendingLimit = 16;   ///< the most bytes handed to the system and not yet on the line

    // Receiving
    QString startTrigger;                     ///< text that starts the program; empty: any byte
    QString endTrigger = QStringLiteral("%"); ///< text after the program that ends the receive
    int receiveTimeoutS = 0;                  ///< the longest wait for the first byte; 0: none
    int idleTimeoutS = 10;                    ///< silence after data that ends the receive
    bool dropNul = true;
    bool dropControl = true;  ///< other bytes below 32 than tab, line feed and carriage return
    bool nameFromText = true; ///< name a received program by its O, ":" or <name> head
    bool splitPrograms = true;
    QString folder; ///< where received programs are saved
    QString extension = QStringLiteral("tap");

    /// Bits on the line for one character: start bit, data, parity and stop bits.
    double bitsPerCharacter() const;
    /// Characters the line carries in a second.
    double charactersPerSecond() const { return baud / bitsPerCharacter(); }
    bool softwareFlow() const { return flow == Flow::XonXoff || flow == Flow::Both; }
    bool hardwareFlow() const { return flow == Flow::RtsCts || flow == Flow::Both; }
    QByteArray endOfBlockBytes() const;

    static QString parityName(Parity p);
    static QString stopBitsName(StopBits s);
    static QString flowName(Flow f);
    static QString endOfBlockName(EndOfBlock e);
    static bool parityFromName(const QString& name, Parity& out);
    static bool stopBitsFromName(const QString& name, StopBits& out);
    static bool flowFromName(const QString& name, Flow& out);
    static bool endOfBlockFromName(const QString& name, EndOfBlock& out);
};
