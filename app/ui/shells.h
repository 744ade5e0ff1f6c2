#pragma once
// Windows whose content is built elsewhere in the program: each exists from start-up with its
// class name and title so the window set is complete, and is filled in by its own subsystem.
#include <QDialog>

namespace umbrix {

class TDataform : public QDialog {
    Q_OBJECT
public:
    explicit TDataform(QWidget* parent = nullptr);
};

class Tfileexist : public QDialog {
    Q_OBJECT
public:
    explicit Tfileexist(QWidget* parent = nullptr);
};

}  // namespace umbrix
