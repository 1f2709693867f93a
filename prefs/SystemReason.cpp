// Russian texts for the errors a save of the settings can meet, so no English reason reaches the
// user.
#include "SystemReason.h"

#include <cerrno>

QString SystemReason(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("на диске не осталось места");
    case EFBIG: return QStringLiteral("файл больше, чем разрешено записывать");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("исчерпана дисковая квота");
#endif
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись");
    case EROFS: return QStringLiteral("файловая система доступна только для чтения");
    case ENOTDIR: return QStringLiteral("часть пути — файл, а не папка");
    case EISDIR: return QStringLiteral("на этом месте папка, а не файл");
    case ENOENT: return QStringLiteral("папка не найдена");
    case ELOOP: return QStringLiteral("слишком много ссылок подряд");
    case ENAMETOOLONG: return QStringLiteral("слишком длинный путь");
    case EIO: return QStringLiteral("ошибка ввода-вывода на диске");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("файл занят");
    case EEXIST: return QStringLiteral("файл уже существует");
    case EXDEV: return QStringLiteral("файл нельзя переместить на другой диск");
    default: return QStringLiteral("системная ошибка %1").arg(error);
    }
}
