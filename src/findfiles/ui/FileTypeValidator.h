#pragma once

#include <QValidator>

/// The file-type box: the fixed "*." followed by up to three characters, as typed. A text
/// typed without the "*." (over a selection, say) gets it put in front.
class FileTypeValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    static constexpr int MaxLength = 5;

    State validate(QString& input, int& pos) const override;
};
