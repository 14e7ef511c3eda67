#pragma once

#include <QString>

/// The folder where this user's program puts what no other user may reach (the socket a later
/// start hands its files to): $XDG_RUNTIME_DIR when it is set, otherwise a folder of our own,
/// "pelmar-editor-" and the user id, in the temporary folder (made when missing). Either is
/// taken only when it is private: a folder, not a symbolic link, owned by this user, with
/// mode 0700. Another user can then neither listen there in our place nor put anything in
/// our way.
class RuntimeFolder {
public:
    /// The folder, or an empty text when the one that applies is not private (or cannot be
    /// made). On hosts without owners and modes, the temporary folder.
    static QString locate();
    /// Whether the folder at path is private, as above (the path itself is not followed).
    static bool isPrivate(const QString& path);
};
