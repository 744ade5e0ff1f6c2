#pragma once
// For the few tests that let a real modal window appear: a poller that waits for the modal
// window, acts on it and gives up after a while, so a missing window fails instead of hanging.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace umbrix::test {

// Every 10 ms looks at the active modal window; each real message box that appears is recorded
// and closed with OK. Stops after `limitMs` without a box to close.
class MessageBoxCloser : public QObject {
public:
    explicit MessageBoxCloser(int limitMs = 5000) : limit_(limitMs / 10) {
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start(10);
    }
    QStringList texts;

private:
    void Poll() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->done(QMessageBox::Ok);
            ticks_ = 0;
        } else if (++ticks_ > limit_) {
            timer_.stop();
        }
    }
    QTimer timer_;
    int limit_;
    int ticks_ = 0;
};

}  // namespace umbrix::test
