#pragma once
// The system's failure to start a program (not found, not executable, out of resources).

#include "model/Errors.h"

#include <QString>

namespace quorvel {

class ProcessError : public Error {
public:
    explicit ProcessError(QString text) : m_text(std::move(text)) {}
    QString description() const override { return m_text; }

private:
    QString m_text;
};

} // namespace quorvel
