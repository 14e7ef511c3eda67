#pragma once

#include "associated/AssociatedNode.h"

#include <QString>
#include <QStringView>

#include <functional>

/// Works out what belongs with a document: its companions of the same base name, the model
/// files of its "GEMFIL(" statements and the use files of its "USE(" statements, each
/// tested for existence. A function of the document's path, its text and an existence test.
class ReferenceResolver {
public:
    using ExistsFn = std::function<bool(const QString& path)>;

    /// The text must outlive the resolver.
    ReferenceResolver(const QString& path, QStringView text, ExistsFn exists);

    /// The whole tree for the document: the full tree for ".src", ".use", ".lis" and ".lst"
    /// documents (in any case), the reduced tree for every other.
    AssociatedTree AssoFiles() const;

    static AssociatedTree resolve(const QString& path, QStringView text, ExistsFn exists) {
        return ReferenceResolver(path, text, std::move(exists)).AssoFiles();
    }
    /// What the list shows before its first rebuild.
    static AssociatedTree initialTree();

    static inline const QString RootText = QStringLiteral("Associated FileList");
    static inline const QString CommonGroup = QStringLiteral("Common Files");
    static inline const QString ModelGroup = QStringLiteral("Model files");
    static inline const QString UseGroup = QStringLiteral("Use files");

private:
    /// Adds one entry to group for every occurrence of keyword ("GEMFIL(" or "USE(").
    void AssoOtherFiles(const QString& keyword, AssociatedNode& group) const;
    /// The file a statement line names, and whether its entry may be marked.
    struct Reference {
        QString text;
        bool markable = false;
    };
    Reference modelReference(QStringView line) const;
    Reference useReference(QStringView line) const;
    AssociatedNode fileEntry(const QString& text, bool markable) const;
    /// Where the line holding offset begins, and where it ends (its line break or the end).
    qsizetype lineStart(qsizetype offset) const;
    qsizetype lineStop(qsizetype offset) const;

    QString m_path;
    QStringView m_text;
    ExistsFn m_exists;
    QString m_dir;
};
