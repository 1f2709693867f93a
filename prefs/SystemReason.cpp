// Russian texts for the errors a save of the settings can meet, and what to do about each, so no
// English reason reaches the user.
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

QString SystemAdvice(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("Освободите место на диске.");
    case EFBIG: return QStringLiteral("Освободите место или снимите ограничение размера файлов.");
    case EACCES:
    case EPERM:
        return QStringLiteral(
            "Разрешите своей учётной записи запись в папку настроек и в файл настроек.");
    case EROFS: return QStringLiteral("Подключите диск с папкой настроек для записи.");
    case ENOTDIR:
        return QStringLiteral("Переименуйте или удалите файл, который стоит на пути к папке "
                              "настроек.");
    case EISDIR:
    case EEXIST:
        return QStringLiteral("Переименуйте или удалите то, что стоит на месте файла настроек.");
    case ENOENT: return QStringLiteral("Проверьте, что папка настроек существует.");
    case ELOOP: return QStringLiteral("Проверьте ссылки на пути к папке настроек.");
    case ENAMETOOLONG: return QStringLiteral("Укажите для настроек папку с более коротким путём.");
    case EIO: return QStringLiteral("Проверьте диск.");
    case EMFILE:
    case ENFILE:
    case ENOMEM: return QStringLiteral("Закройте ненужные программы.");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Закройте программу, которая заняла файл настроек.");
    case EXDEV: return QStringLiteral("Держите папку настроек и её файлы на одном диске.");
    default: return QStringLiteral("Проверьте папку настроек и файл настроек.");
    }
}
