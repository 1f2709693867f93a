// brimora-report with texts files, values in their own arguments, and an output that is closed,
// full or has lost its reader; and the texts file against QSettings, which the window's store uses.
#include "IncomeReport.h"
#include "ReportRun.h"
#include "TextsFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

namespace {

// Has to agree with --locale=ru_RU, which the runs compared with it pass.
const TFormatSettings russian{",", "\u00A0"};

TEST(ReportBinaryTexts, ReportsWithTheFilesTexts)
{
    const ScratchFolder folder;
    // One value in quotes and one without. The doubled backslashes put the escapes \r\n into the
    // file as text for the program to decode; the single ones end the file's lines.
    const QString file = folder.Write("team.ini", "[Texts]\r\n"
                                                  "sGreetThou=\", салют!\\r\\n\"\r\n"
                                                  "sUseForOrders=Тратьте на заказы.\\r\\n\r\n");
    // The file names two texts; the others have to stay built in, so the expected set starts from
    // those.
    TReportTexts texts = BuiltInReportTexts();
    texts[TTextId::GreetThou] = ", салют!\r\n";
    texts[TTextId::UseForOrders] = "Тратьте на заказы.\r\n";
    const ReportInputs inputs{.PvText = "260", .PartnerName = "Ира"};
    for (const QStringList &form : {QStringList{"--texts=" + file}, QStringList{"--texts", file}}) {
        const ProgramRun run =
            runReport(form + QStringList{"--pv=260", "--name=Ира", "--locale=ru_RU"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, BuildReport(inputs, texts, russian));
        EXPECT_EQ(run.err, "");
    }
    // Checks the expected text itself: had BuildReport ignored the replaced greeting, both sides
    // of the comparison above could still agree.
    EXPECT_TRUE(BuildReport(inputs, texts, russian).starts_with("Ира, салют!\r\nВ этом периоде"));
}

TEST(ReportBinaryTexts, PrintsTheTextsAsAFile)
{
    // Needs no volume, and the output is compared byte for byte with what FormatTextsFile gives.
    const ProgramRun builtIn = runReport({"--print-texts"});
    EXPECT_EQ(builtIn.exitCode, 0);
    EXPECT_EQ(builtIn.out, FormatTextsFile(BuiltInReportTexts()));
    EXPECT_EQ(builtIn.err, "");

    // The printed file gives the built-in reports; printed with --texts, the file's texts.
    const ScratchFolder folder;
    // The captured bytes are written back unchanged, so what the program prints must be a file it
    // accepts.
    const QString file = folder.Write("all.ini", builtIn.out);
    EXPECT_EQ(runReport({"--texts", file, "--pv=800", "--locale=ru_RU"}).out,
              BuildReport({.PvText = "800"}, russian));
    // A file with a single entry and plain LF line ends; printing it gives the full set with that
    // one text replaced.
    const QString edited = folder.Write("one.ini", "[Texts]\nsGift500=Подарки!\n");
    TReportTexts texts = BuiltInReportTexts();
    texts[TTextId::Gift500] = "Подарки!";
    EXPECT_EQ(runReport({"--texts=" + edited, "--print-texts"}).out, FormatTextsFile(texts));
}

TEST(ReportBinaryTexts, MissingOrBadFilesExitTwoWithTheReason)
{
    const ScratchFolder folder;
    struct Case {
        QString path;
        std::string error; // after "brimora-report: "
    };
    const std::string missing = folder.Path("нет.ini").toStdString();
    // The folder's own path comes without a closing slash, so one is added before the file names.
    const std::string base = folder.Path("").toStdString() + "/";
    const Case cases[] = {
        {folder.Path("нет.ini"), "файл текстов «" + missing + "» не найден"},
        {folder.Path(""), "«" + folder.Path("").toStdString() + "» - папка, а не файл текстов"},
        {folder.Write("empty.ini", "\xEF\xBB\xBF\r\n"),
         "файл текстов «" + base +
             "empty.ini» не загружен. Файл пустой: в нём нет ни одного текста сообщения."},
        {folder.Write("bytes.ini", "[Texts]\nsGreetYou=\xC0\x98\n"),
         "файл текстов «" + base +
             "bytes.ini» не загружен. Строка 2: текст не в кодировке UTF-8 и не в Windows-1251; "
             "сохраните файл в кодировке UTF-8."},
        {folder.Write("picture.ini", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
         "файл текстов «" + base +
             "picture.ini» не загружен. Это не текстовый файл: в нём двоичные данные, как в "
             "картинке или архиве."},
        {folder.Write("null.ini", "[Texts]\nsGreetThou=AB\\0\n"),
         "файл текстов «" + base +
             "null.ini» не загружен. Строка 2: Приветствие на «ты» — в тексте нулевой символ "
             "(\\0), в сообщении его быть не может."},
        {folder.Write("line.ini", "[Texts]\nsGreetYou=x\nпривет\n"),
         "файл текстов «" + base +
             "line.ini» не загружен. Строка 3: ожидается строка вида «имя=текст»."},
    };
    for (const Case &c : cases) {
        // A report and --print-texts both load the file, so both must refuse it in the same words.
        for (const QStringList &more : {QStringList{"--pv=260"}, QStringList{"--print-texts"}}) {
            SCOPED_TRACE(c.path.toStdString());
            const ProgramRun run = runReport(QStringList{"--texts=" + c.path} + more);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.out, "");
            // Compared whole: a bad file is not bad usage, so no usage text follows.
            EXPECT_EQ(run.err, "brimora-report: " + c.error + "\n");
        }
    }
#ifndef _WIN32
    // Root can read a file whatever its permissions, so the refusal could not be seen there.
    if (geteuid() != 0) {
        const QString locked = folder.Write("locked.ini", "[Texts]\nsGreetYou=x\n");
        // Leaves the owner the right to write but not to read. The folder can still be removed,
        // since that depends on the folder's permissions.
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        EXPECT_EQ(runReport({"--texts=" + locked}).err,
                  "brimora-report: нет доступа к файлу текстов «" + locked.toStdString() + "»\n");
    }
    // Neither a device without end nor a pipe nobody writes to is opened, so neither holds the
    // program.
    const QString pipe = folder.Path("pipe.ini");
    // Opening a pipe for reading waits for a writer. Were the program to do so, runReport would
    // give up after 10 seconds and the missing error text would fail the test. Without the pipe
    // the path would be a missing file, with a different message.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {QStringLiteral("/dev/zero"), pipe}) {
        const ProgramRun run = runReport({"--texts=" + path, "--pv=260"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "brimora-report: «" + path.toStdString() +
                               "» - не файл, а устройство или канал; укажите файл текстов\n");
    }
#endif
}

// The texts file is what QSettings writes and reads, so the window's store and a hand-made file
// are the same format.
TEST(TextsFileFormat, QSettingsReadsTheFileAndWritesOneThatReads)
{
    TReportTexts texts = BuiltInReportTexts();
    // Characters that mean something in an INI file: spaces at the start, ";", "=", quotes, a tab,
    // a backslash and line breaks.
    texts[TTextId::GreetYou] = "  , добрый день; «Вы» = \"Вы\",\t\\ @\r\n";
    // QSettings marks special values with a leading "@" and doubles one that begins a plain
    // string, so the reader has to undo that.
    texts[TTextId::UseForOrders] = "@в начале";
    // The literal is split because a hex escape takes in every hex digit after it, and "\x1b7"
    // would be one character. An escape in the file has the same difficulty. The emoji is two
    // UTF-16 units in a QString.
    texts[TTextId::Below25] = "\x1b"
                              "7 и 😀";
    const ScratchFolder folder;
    const QString ours = folder.Write("ours.ini", FormatTextsFile(texts));
    {
        const QSettings settings(ours, QSettings::IniFormat);
        for (const TTextId id : AllTextIds()) {
            // The length is passed along with the data, so the name need not end in a zero.
            const QString key =
                "Texts/" + QString::fromUtf8(TextName(id).data(), qsizetype(TextName(id).size()));
            EXPECT_EQ(settings.value(key).toString().toStdString(), texts[id]) << key.toStdString();
        }
    }
    // A path with no file yet; QSettings creates it.
    const QString theirs = folder.Path("theirs.ini");
    {
        // QSettings writes its pending changes when destroyed at the latest, so this block has to
        // end before the file is opened below.
        QSettings settings(theirs, QSettings::IniFormat);
        for (const TTextId id : AllTextIds())
            settings.setValue(
                "Texts/" + QString::fromUtf8(TextName(id).data(), qsizetype(TextName(id).size())),
                QString::fromStdString(texts[id]));
    }
    QFile file(theirs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const TTextsFileReading reading = ReadTextsFile({bytes.constData(), std::size_t(bytes.size())});
    // Stops the test here on failure, as the loop below dereferences the optional.
    ASSERT_TRUE(reading.Texts) << reading.Error;
    for (const TTextId id : AllTextIds())
        EXPECT_EQ((*reading.Texts)[id], texts[id]) << TextName(id);
    // Each value line as QSettings wrote it, ending as lines end on this platform (CR LF on
    // Windows).
    for (const TTextId id : AllTextIds()) {
        // EncodeIniText has to choose the same quotes and escapes as QSettings, not merely ones
        // that read back alike.
        const QByteArray line =
            QByteArray::fromStdString(std::string(TextName(id)) + "=" + EncodeIniText(texts[id]));
        // The line end is part of the search, so a value that QSettings wrote with more after it
        // does not match.
        EXPECT_TRUE(bytes.contains(line + "\n") || bytes.contains(line + "\r\n")) << TextName(id);
    }
}

#ifndef _WIN32

// The program started directly, with arguments as raw bytes and standard output set up by the
// caller: a descriptor, or none (closed).
ProgramRun spawnReport(const std::vector<std::string> &arguments, int output)
{
    // Carries the child's standard error back. A failure to set up or start the run returns an
    // empty ProgramRun, whose exit code of -1 none of the tests expects.
    int errPipe[2];
    if (pipe(errPipe) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added, before the program starts. The
    // caller's own standard output is not touched.
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    // The child writes to this pipe and needs no copy of its reading end.
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    // Owns the bytes that argv points into, so it must not change once argv is filled.
    // BRIMORA_REPORT_COMMAND is not consulted here, and the arguments do not pass through QString,
    // which could not carry bytes that are not UTF-8.
    std::vector<std::string> words{BRIMORA_REPORT_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    // Returns an error number rather than setting errno, hence the comparison with 0 below.
    const int spawned =
        posix_spawn(&child, BRIMORA_REPORT_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Must come before the reading: while this process holds the writing end, read would wait for
    // more instead of reporting the end.
    close(errPipe[1]);
    ProgramRun run;
    char buffer[4096];
    // Reads until the child closes its end, and only then waits for it. The other way round, a
    // child that filled the pipe would wait for a reader while this process waited for the child.
    for (ssize_t size; spawned == 0 && (size = read(errPipe[0], buffer, sizeof buffer)) > 0;)
        run.err.append(buffer, std::size_t(size));
    close(errPipe[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return {};
    // A child ended by a signal, such as SIGPIPE, gives -1 and so cannot pass for an exit code of
    // 1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// What a run printed on standard output, through a pipe read after it ended.
ProgramRun spawnReportCapturing(const std::vector<std::string> &arguments)
{
    int outPipe[2];
    if (pipe(outPipe) != 0)
        return {};
    // Enough room for any report here, so the program never waits for the reader.
    fcntl(outPipe[1], F_SETPIPE_SZ, 1 << 20);
    // Returns once the child has ended, so its whole output is by then held in the pipe.
    ProgramRun run = spawnReport(arguments, outPipe[1]);
    // Closes the last writing end, without which the loop below would never see the end of the
    // output.
    close(outPipe[1]);
    char buffer[4096];
    for (ssize_t size; (size = read(outPipe[0], buffer, sizeof buffer)) > 0;)
        run.out.append(buffer, std::size_t(size));
    close(outPipe[0]);
    return run;
}

TEST(ReportBinaryStreams, ValuesInTheirOwnArgumentsAreReadLikeValuesAfterEquals)
{
    // Two bytes that UTF-8 does not use; C0 80 below is an overlong form of the zero character.
    const std::string notUtf8 = "\xFF\xFE";
    const char *options[] = {"--pv",         "--name",   "--currency", "--unit-price",
                             "--gift-price", "--locale", "--loyalty",  "--texts"};
    for (const char *option : options) {
        // "1" is plain text that need not suit each option. What matters is that both forms treat
        // it alike, even where it is refused.
        for (const std::string &value : {notUtf8, std::string("\xC0\x80"), std::string("1")}) {
            SCOPED_TRACE(std::string(option) + " " + value);
            const ProgramRun joined =
                spawnReportCapturing({"--pv=100", std::string(option) + "=" + value});
            const ProgramRun separate = spawnReportCapturing({"--pv=100", option, value});
            EXPECT_EQ(separate.exitCode, joined.exitCode);
            EXPECT_EQ(separate.out, joined.out);
            // The number in the message depends on the form: after "--pv=100" a joined value is in
            // argument 2 and a separate one is argument 3. So the two errors are compared with
            // fixed texts here and with each other for "1".
            if (value != "1") {
                EXPECT_EQ(separate.exitCode, 2);
                EXPECT_EQ(separate.out, "");
                EXPECT_TRUE(separate.err.starts_with(
                    "brimora-report: аргумент 3 не в кодировке UTF-8\n\nИспользование:"))
                    << separate.err;
                EXPECT_TRUE(joined.err.starts_with(
                    "brimora-report: аргумент 2 не в кодировке UTF-8\n\nИспользование:"))
                    << joined.err;
            } else {
                EXPECT_EQ(separate.err, joined.err);
            }
        }
    }
}

// A script must learn that its report was lost: a full device, a closed standard output, or a
// reader that has gone; never a signal, and never the report written anywhere else.
TEST(ReportBinaryStreams, LostOutputExitsOneWithTheReasonOnStandardError)
{
    struct Case {
        const char *what;
        std::string reason;
    };
    const Case cases[] = {{"full", "на устройстве не осталось места"},
                          {"closed", "стандартный вывод закрыт"},
                          {"reader gone", "читающая программа закрыла канал"}};
    // The four kinds of output that go to standard output, as help or a version can be lost just
    // like a report.
    const std::vector<std::string> commands[] = {
        {"--pv=260"}, {"--help"}, {"--version"}, {"--print-texts"}};
    for (const Case &c : cases) {
        for (const std::vector<std::string> &arguments : commands) {
            SCOPED_TRACE(std::string(c.what) + " " + arguments.front());
            // Stays -1 for the "closed" case, which spawnReport takes as a request to close
            // standard output.
            int output = -1;
            if (c.what == std::string("full")) {
                // Opens normally but fails each write with "no space left", so the error appears
                // when the program writes.
                output = open("/dev/full", O_WRONLY);
            } else if (c.what == std::string("reader gone")) {
                int ends[2];
                ASSERT_EQ(pipe(ends), 0);
                // Closed before the program starts, so the pipe has no reader from the first write
                // on and the result does not depend on timing.
                close(ends[0]);
                output = ends[1];
            }
            const ProgramRun run = spawnReport(arguments, output);
            if (output >= 0)
                close(output);
            // 1 tells a script that the output was lost, apart from the 2 of bad usage; death by
            // SIGPIPE would show here as -1.
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "brimora-report: не удалось вывести текст: " + c.reason + "\n");
        }
    }
    // Nothing to write: bad usage keeps its own exit code with the output closed.
    EXPECT_EQ(spawnReport({"--pvv"}, -1).exitCode, 2);
}

#endif

} // namespace
