#pragma once
// For the few tests that let a real QMessageBox appear (the fake platform never takes the focus,
// so it cannot show faults of focus handling): while a watch lives, every 10 ms it looks for an
// active modal message box, records its text and presses its OK. It stops after `limitMs`, so a
// box that nobody expected cannot hang the test (and one that never came shows in texts).
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace umbrix::test {

class MessageBoxWatch {
public:
    explicit MessageBoxWatch(int limitMs = 5000) {
        clock_.start();
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, limitMs] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
            if (clock_.elapsed() > limitMs) timer_.stop();
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
    QElapsedTimer clock_;
};

}  // namespace umbrix::test
