// The window program without a usable display: the environment checked before Qt starts, and
// Qt's fatal start-up messages turned into a short Russian one and exit code 1.
#include "NoDisplay.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[maybe_unused]] QString platformName(int argc, char *argv[]) // not asked on Windows and macOS
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

// Qt's last word before it aborts lists the platform plugins it has: the one asked for among
// them means the display could not be reached, otherwise the plugin is missing.
QString problemIn(const QString &fatalMessage)
{
    const QString asked = qEnvironmentVariable("QT_QPA_PLATFORM").section(u':', 0, 0);
    const QString platform = asked.isEmpty() ? QStringLiteral("xcb") : asked;
    const QString available =
        fatalMessage.section(QLatin1String("Available platform plugins are:"), 1);
    if (available.isEmpty())
        return fatalMessage.section(u'\n', 0, 0);
    const QStringList plugins =
        available.split(QRegularExpression(QStringLiteral("[\\s,.]+")), Qt::SkipEmptyParts);
    if (plugins.contains(platform))
        return QStringLiteral("нет связи с экраном «%1»").arg(qEnvironmentVariable("DISPLAY"));
    return QStringLiteral("не найден модуль платформы Qt «%1»").arg(platform);
}

void onStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        const QByteArray line = (qFormatLogMessage(type, context, message) + u'\n').toLocal8Bit();
        std::fwrite(line.constData(), 1, line.size(), stderr);
        return;
    }
    ReportStartupFailure(problemIn(message));
    std::_Exit(1);
}

} // namespace

std::optional<QString> MissingDisplay(int argc, char *argv[])
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return std::nullopt;
#else
    const QString platform = platformName(argc, argv).section(u';', 0, 0).section(u':', 0, 0);
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.isEmpty() && !x11 && !wayland)
        return QStringLiteral("нет графического экрана (не заданы DISPLAY и WAYLAND_DISPLAY)");
    if (platform == QLatin1String("xcb") && !x11)
        return QStringLiteral("нет графического экрана X11 (не задана переменная DISPLAY)");
    if (platform.startsWith(QLatin1String("wayland")) && !wayland)
        return QStringLiteral("нет экрана Wayland (не задана переменная WAYLAND_DISPLAY)");
    return std::nullopt;
#endif
}

TStartupFailureReport::TStartupFailureReport()
{
    qInstallMessageHandler(onStartupMessage);
}

TStartupFailureReport::~TStartupFailureReport()
{
    qInstallMessageHandler(nullptr); // Qt's own handler again
}

void ReportStartupFailure(const QString &problem)
{
    const QByteArray text =
        QStringLiteral("brimora-income: не удалось открыть окно: %1\n").arg(problem).toLocal8Bit();
    std::fwrite(text.constData(), 1, text.size(), stderr);
    std::fflush(stderr);
}
