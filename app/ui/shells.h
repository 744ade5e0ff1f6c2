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

class Tdefaultform : public QDialog {
    Q_OBJECT
public:
    explicit Tdefaultform(QWidget* parent = nullptr);
};

class Tchoose1 : public QDialog {
    Q_OBJECT
public:
    explicit Tchoose1(QWidget* parent = nullptr);
};

class Tfileexist : public QDialog {
    Q_OBJECT
public:
    explicit Tfileexist(QWidget* parent = nullptr);
};

class Tchoose2 : public QDialog {
    Q_OBJECT
public:
    explicit Tchoose2(QWidget* parent = nullptr);
};

class Tdefinitions : public QDialog {
    Q_OBJECT
public:
    explicit Tdefinitions(QWidget* parent = nullptr);
};

class Tprintform : public QDialog {
    Q_OBJECT
public:
    explicit Tprintform(QWidget* parent = nullptr);
};

}  // namespace umbrix
