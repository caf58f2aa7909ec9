#pragma once
// The automatic update from the published rates file, as the update window runs it on
// "Conferma": one download, the reading of the three lists into holding tables, then the
// writing in one archive transaction. Either every list is written or nothing is. The
// window follows the progress through an observer; the messages go through the presenter.

#include "update/TabellaAppoggio.h"

#include <QUrl>

class OsservatoreAggiornamento {
public:
    virtual ~OsservatoreAggiornamento() = default;
    // The status row now in progress (0-6), or 7 when every row is done.
    virtual void mostraAvanzamento(int riga) = 0;
    // The row in progress failed.
    virtual void segnaErrore() = 0;
    // Everything was written (called before the closing messages).
    virtual void aggiornamentoRiuscito() = 0;
};

class AggiornamentoTassi {
public:
    static constexpr int kRigaCollegamento = 0;
    static constexpr int kRigaLetturaIndici = 1;
    static constexpr int kRigaLetturaRaccordi = 2;
    static constexpr int kRigaLetturaTassi = 3;
    static constexpr int kTutteLeRighe = 7;

    AggiornamentoTassi(QUrl indirizzo, int timeoutMs);

    // Runs the whole update once; true when the archive received the file.
    bool esegui(OsservatoreAggiornamento& osservatore);

    bool richiestaInviata() const { return richiestaInviata_; }
    const TabellaAppoggio& indici() const { return indici_; }
    const TabellaAppoggio& raccordi() const { return raccordi_; }
    const TabellaAppoggio& tassi() const { return tassi_; }

private:
    bool scaricaELeggi(OsservatoreAggiornamento& osservatore);
    bool scriviInArchivio(OsservatoreAggiornamento& osservatore);
    void fallimento(OsservatoreAggiornamento& osservatore);

    QUrl indirizzo_;
    int timeoutMs_;
    bool richiestaInviata_ = false;
    TabellaAppoggio indici_;
    TabellaAppoggio raccordi_;
    TabellaAppoggio tassi_;
};

// The text of the critical message of an update error: number, text, the closing line.
QString gfTestoErroreAggiornamento(int numero, const QString& testo);
