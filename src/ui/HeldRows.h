#pragma once
// The texts that explain why a row is held from the tick commands (the marks themselves are the
// session's, session/HeldRows.h).
#include "disposal/DisposeTickedFiles.h"
#include "session/HeldRows.h"
#include "session/ResultTable.h"

#include <QCoreApplication>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <vector>

namespace sweepora {

class HeldTexts {
    Q_DECLARE_TR_FUNCTIONS(sweepora::HeldTexts)
public:
    // "In use by vim (12723)", "Changed 12 min ago".
    static QString Mark(const HeldMark& mark, std::uint64_t modified);
    // The part of the question before Delete about the ticked files a pass would leave: "2 in use
    // by bash, vim; 1 changed in the last 24 hour(s)". Empty for none.
    static QString QuestionPart(const std::vector<LeftFile>& held, int freshHours);
    // After a pass: the files left and why, one line each (at most a few, then how many more).
    static QString Summary(const std::vector<LeftFile>& left);
};

QIcon HeldIcon();
inline QString HeldText(const HeldMark& mark, std::uint64_t modified) {
    return HeldTexts::Mark(mark, modified);
}

} // namespace sweepora
