#pragma once
// What the dialog tests share: the program sandbox (drive T:) and a recorder in place of the
// message boxes.
#include "UiTest.h"
#include "support/ProgramSandbox.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace sweepora::test {

// The program sandbox with a recorder in place of the message boxes.
struct DialogSandbox : ProgramSandbox {
    MessageRecorder messages;
};

// Runs `inside` once the modal loop that `run` starts is going (no timing involved: the zero
// timer fires at the loop's first pass).
inline void WhileModal(const std::function<void()>& run, const std::function<void()>& inside) {
    QTimer::singleShot(0, inside);
    run();
}

} // namespace sweepora::test
