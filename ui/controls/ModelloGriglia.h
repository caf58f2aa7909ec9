#pragma once
// The rows of the list grid's query, held in memory with their column types, shown through
// each column's display format. Read only: the list is for browsing.

#include "archive/Recordset.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <QVector>

class ModelloGriglia : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row and field with those of an open record set.
    void carica(Recordset& rs);
    void svuota();

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    QString nomeCampo(int campo) const { return nomi_.value(campo); }
    TipoCampo tipoCampo(int campo) const { return tipi_.value(campo, TipoCampo::Altro); }
    int indiceCampo(const QString& nome) const;
    QVariant valore(int riga, int campo) const;

    void impostaIntestazione(int campo, const QString& testo);
    void impostaFormato(int campo, const QString& formato);
    QString formato(int campo) const { return formati_.value(campo); }
    void impostaAllineamento(int campo, Qt::Alignment allineamento);

    // Stable sort of the rows by one field; nulls come first in ascending order.
    void ordina(int campo, bool discendente);

private:
    QVector<QString> nomi_;
    QVector<TipoCampo> tipi_;
    QVector<QString> intestazioni_;
    QVector<QString> formati_;
    QVector<Qt::Alignment> allineamenti_;
    QVector<QVector<QVariant>> righe_;
};
