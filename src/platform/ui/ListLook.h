#pragma once

#include "settings/StoredFont.h"

#include <QtGlobal>

/// A side page whose list the options dialog dresses: the font (with its colour) and the
/// background colour, in the colour form of the stored settings. The page decides which of
/// its controls take them.
class ListLook {
public:
    virtual ~ListLook() = default;
    /// The font the page's list shows now.
    virtual StoredFont listFont() const = 0;
    /// The background colour of the page's list now.
    virtual qint32 listColour() const = 0;
    virtual void applyListLook(const StoredFont& font, qint32 colour) = 0;
};
