#pragma once

// The file dialogs' size and date columns in German ("2,0 KiB", "15.12.26 11:42") whatever the
// system locale is: Qt's file model formats them with the system locale, which under LANG=C or an
// English LANG gives "2.0 KiB" and "12/15/26 11:42 AM" beside the German dialog texts.

#include <QIdentityProxyModel>

class GermanFileDetails : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
