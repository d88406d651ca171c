#include "platform/german_file_details.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// The columns of QFileSystemModel: name, size, type, date modified.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

} // namespace

QVariant GermanFileDetails::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr ||
        (index.column() != kSizeColumn && index.column() != kDateColumn))
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    const QLocale german(QLocale::German, QLocale::Germany);
    if (index.column() == kDateColumn)
        return german.toString(info.lastModified(), QLocale::ShortFormat);
    // Folders show no size, as in Qt's own column.
    if (info.isDir())
        return QIdentityProxyModel::data(index, role);
    return german.formattedDataSize(info.size());
}
