// A real print of the sheets: a private print server with a PDF queue of its own, the pages sent
// through the program's printer interface, the queue's PDF read back. Skipped where CUPS or its
// PDF printer is not installed or the server cannot start here.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/errors.h"
#include "files/line_file.h"
#include "files/tile_pdf.h"
#include "windowkit/platform.h"

namespace umbrix {
namespace {

// Runs one PDF through a private CUPS server and reads back what its queue produced. The fixture's
// set-up writes two configuration files into a temporary folder, starts the server on a socket
// there, points CUPS_SERVER at it and adds the queue; each step needs the one before, and a server
// or queue that can't be had skips the test. The test then sends three pages, watches the output
// folder for a file name that was not there before, and checks it with pdfinfo. Last it makes the
// queue refuse jobs and expects the same call to throw.
bool Have(const char* path) { return QFile::exists(QString::fromLatin1(path)); }

// The folder where the PDF printer puts the jobs of this user (its "Out" setting).
QString CupsPdfOut() {
    // An unreadable file leaves the default below. Only lines that begin with "Out " count, so
    // "#Out ..." is passed over, and the last such line wins.
    QFile conf("/etc/cups/cups-pdf.conf");
    QString out = "${HOME}/PDF";
    if (conf.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(conf.readAll()).split('\n'))
            if (line.startsWith("Out ")) out = line.mid(4).trimmed();
    // The effective user's home replaces ${HOME}: with a home of /root the default becomes
    // /root/PDF. Without a passwd entry Qt's idea of the home is used.
    const passwd* pw = getpwuid(geteuid());
    return out.replace("${HOME}", pw ? QString::fromLocal8Bit(pw->pw_dir) : QDir::homePath());
}

// Bare file names without the folder; a folder that doesn't exist yet gives an empty list.
QStringList PdfsIn(const QString& folder) { return QDir(folder).entryList({"*.pdf"}, QDir::Files); }

class TileCupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* p : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/sbin/cupsreject", "/usr/bin/pdfinfo",
                              "/usr/lib/cups/backend/cups-pdf", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"})
            if (!Have(p)) GTEST_SKIP() << p << " is missing: install cups, printer-driver-cups-pdf and poppler-utils";
        // The PDF printer's backend runs only for a server started by root.
        if (geteuid() != 0) GTEST_SKIP() << "a private print server with the PDF printer needs root";
        ASSERT_TRUE(root.isValid());
        const QString r = root.path();
        for (const char* d : {"spool", "cache", "state", "log", "tmp"}) QDir(r).mkpath(d);
        // The filters run as the server's own user and write their temporary files here.
        ::chmod((r + "/tmp").toLocal8Bit().constData(), 01777);
        // The unnamed stream is closed at the end of the statement, so the file is complete on
        // disk before the server reads it.
        std::ofstream(root.filePath("cupsd.conf").toStdString())
            << "Listen " << (r + "/cups.sock").toStdString()
            << "\nLogLevel warn\nBrowsing No\nWebInterface No\n<Location />\n  Order allow,deny\n  Allow all\n"
               "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(root.filePath("cups-files.conf").toStdString())
            << "ServerRoot " << r.toStdString() << "\nRequestRoot " << r.toStdString() << "/spool\nCacheDir "
            << r.toStdString() << "/cache\nStateDir " << r.toStdString() << "/state\nTempDir " << r.toStdString()
            << "/tmp\nAccessLog " << r.toStdString() << "/log/access_log\nErrorLog " << r.toStdString()
            << "/log/error_log\nPageLog " << r.toStdString()
            << "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSandboxing Relaxed\n";
        // With -f the server stays in the foreground and remains this QProcess's child, which lets
        // TearDown stop it.
        server.start("/usr/sbin/cupsd", {"-f", "-c", root.filePath("cupsd.conf"), "-s", root.filePath("cups-files.conf")});
        if (!server.waitForStarted(5000)) GTEST_SKIP() << "cupsd cannot start here";
        QElapsedTimer clock;
        // A started process isn't listening yet; the socket file is polled for up to 5 seconds.
        clock.start();
        while (!QFile::exists(r + "/cups.sock") && clock.elapsed() < 5000) QThread::msleep(50);
        if (!QFile::exists(r + "/cups.sock")) GTEST_SKIP() << "cupsd did not open its socket: " << Log();
        // Set before lpadmin runs, because child processes inherit it, and the printer calls made
        // in this process need it too.
        qputenv("CUPS_SERVER", (r + "/cups.sock").toLocal8Bit());
        // After -p, -E enables the queue and makes it accept jobs.
        if (Run("/usr/sbin/lpadmin", {"-p", kQueue, "-E", "-v", "cups-pdf:/", "-P",
                                      "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"}) != 0)
            GTEST_SKIP() << "the PDF queue cannot be set up: " << Log();
    }
    // Also runs after a skip in SetUp, when the server may never have started, hence the check of
    // its state.
    void TearDown() override {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000)) server.kill();
        }
        qunsetenv("CUPS_SERVER");
    }
    // Gives -1 when the program can't start or takes over 10 seconds, so callers need only compare
    // with 0.
    int Run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(10000)) return -1;
        return p.exitCode();
    }
    // The last 2000 bytes of the server's error log, to explain a skip or failure.
    std::string Log() {
        QFile f(root.filePath("log/error_log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().right(2000).toStdString() : std::string("(no log)");
    }

    static constexpr const char* kQueue = "UmbrixTilesTest";
    // Declared before the server, so it is destroyed after it: the folder goes only once the
    // process has ended.
    QTemporaryDir root{"/tmp/umbrix-cups-XXXXXX"};
    QProcess server;
};

TEST_F(TileCupsTest, TheQueuePrintsEveryPageAtItsSizeAndARefusingQueueIsReported) {
    // Two A4 sheets of a 300 x 100 mm frame, and the overview.
    QTemporaryDir work;
    const std::string source = work.filePath("wall.clt").toStdString();
    // The records with 1 and 2 go to (0, 0) and then round the corners of the frame back to it.
    WriteLineFile(source, {{0, 0, 1}, {9, 65, 0}, {1, 0, 0}, {2, 300, 0}, {2, 300, 100}, {2, 0, 100}, {2, 0, 0}});
    TileJob job;
    job.source = source;
    job.doc = {"wall.clt", 1, "A4 portrait"};
    TileDrawing drawing;
    const TilePlan plan = PlanTileJob(job, drawing);
    ASSERT_EQ(plan.PageCount(), 3);
    const QString pdf = work.filePath("tiles.pdf");
    TilesPdfExport(drawing, plan, job.doc, pdf.toStdString());

    QtPlatform platform;
    bool listed = false;
    for (const PrinterChoice& p : platform.Printers()) listed |= p.name == kQueue;
    ASSERT_TRUE(listed) << "the printer list does not show the private queue";

    const QString out = CupsPdfOut();
    // Taken before the job is sent; a quick print would otherwise count as an old file.
    const QStringList before = PdfsIn(out);
    platform.PrintPdfFile(kQueue, pdf, "umbrix tiles test", "A4");
    QString printed;
    QElapsedTimer clock;
    clock.start();
    while (printed.isEmpty() && clock.elapsed() < 30000) {
        for (const QString& f : PdfsIn(out))
            if (!before.contains(f)) printed = QDir(out).filePath(f);
        QThread::msleep(100);
    }
    ASSERT_FALSE(printed.isEmpty()) << "no PDF came out in " << out.toStdString() << ": " << Log();
    QThread::msleep(300);  // the backend finishes writing
    QProcess info;
    info.start("/usr/bin/pdfinfo", {printed});
    ASSERT_TRUE(info.waitForFinished(10000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // The text is already read, and removing the print before the checks keeps a failed one from
    // leaving it in the user's folder.
    QFile::remove(printed);
    EXPECT_TRUE(text.contains(QRegularExpression("Pages:\\s+3\\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains("(A4)")) << text.toStdString();

    // From here the queue stays but takes no new jobs, so the call that worked above has to end in
    // an IoError.
    ASSERT_EQ(Run("/usr/sbin/cupsreject", {kQueue}), 0);
    try {
        platform.PrintPdfFile(kQueue, pdf, "umbrix tiles test", "A4");
        ADD_FAILURE() << "a queue that refuses jobs took one";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("the print server refused the job"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace umbrix
