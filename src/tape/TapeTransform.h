#pragma once

#include "tape/TapeMachine.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <climits>
#include <vector>

/// A geometric change of a tape made by reading it as the machine does: absolute positions
/// are moved, incremental moves (G91) and arc centres (I/J/K) turned as vectors, G2 and G3
/// swapped where a mirror turns an arc's plane over, canned cycles' R and Z planes moved only
/// when the change touches Z, feeds converted with the units and G20/G21 changed with them.
/// Every other word, comment and blank stays as it was, and the words written keep the
/// program's own number format.
struct TapeChange {
    enum class Kind { Translate, Rotate, Mirror, Scale, ToMm, ToInch };
    Kind kind = Kind::Translate;
    double dx = 0, dy = 0, dz = 0; ///< Translate, in the program's units
    double degrees = 0;            ///< Rotate: counter-clockwise in the XY plane
    double aboutX = 0, aboutY = 0; ///< Rotate and Scale: the point they turn or grow about
    bool mirrorX = false;          ///< Mirror: X becomes -X
    bool mirrorY = false;          ///< Mirror: Y becomes -Y
    double factor = 1;             ///< Scale
};

class TapeTransform {
public:
    struct Edit {
        qsizetype start = 0; ///< bytes of the original text
        qsizetype end = 0;
        QByteArray text;
    };
    struct Refusal {
        int line = 0; ///< from 0
        QString reason;
    };
    struct Result {
        std::vector<Edit> edits;       ///< in text order, not overlapping
        std::vector<Refusal> refusals; ///< when any, nothing is to be applied
        bool ok() const { return refusals.empty(); }
        /// The text with the edits made.
        QByteArray applied(QByteArrayView text) const;
    };

    /// Works out the change for the lines firstLine to lastLine (from 0); the modal state is
    /// read from the start of the text all the same.
    static Result transform(QByteArrayView text, const TapeChange& change,
                            const TapeMachine& machine, int firstLine = 0, int lastLine = INT_MAX);

    /// The transform's action on a point, in the program's units (for the preview and checks).
    static void mapPoint(const TapeChange& change, double& x, double& y, double& z);
};
