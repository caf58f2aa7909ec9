#pragma once
// The interest rate types the user may choose for a conventional-interest calculation,
// held in memory, and the flags of the chosen type published in the process state.
// The legal-rate type and hidden types are never offered.
//
// FillComboBox/ImpostaComboByID work on any list with clear(), addItem(QString, QVariant)
// and setCurrentIndex(int) (QComboBox in the windows); the core includes no widget header.

#include <QString>
#include <QVariant>
#include <QVector>
#include <cstdint>

class CacheTassoInteresse {
public:
    struct Voce {
        int32_t id = 0;
        QString descrizione;
        bool automatico = false;
        bool primeRate = false;
        bool tassoSconto = false;
        bool tassoLegale = false;
        bool interessiMoratori = false;
        bool tassoFisso = false;
    };

    // The one instance of the program, created at first use.
    static CacheTassoInteresse& istanza();
    ~CacheTassoInteresse();

    // Refreshes if needed, then fills the list with the descriptions (item data: the ID).
    template <class Lista>
    void FillComboBox(Lista& comboDest)
    {
        Refresh();
        comboDest.clear();
        for (const Voce& v : voci_)
            comboDest.addItem(v.descrizione, QVariant(v.id));
    }

    // Publishes the flags of the type in the process state; always true. No refresh.
    bool ImpostaValoriByID(int32_t id);

    // Selects the entry of the type in a list filled by FillComboBox from the same content;
    // 0 clears the selection. False (list unchanged) when the type is not listed.
    template <class Lista>
    bool ImpostaComboByID(Lista& comboDest, int32_t varID)
    {
        if (varID == 0) {
            comboDest.setCurrentIndex(-1);
            return true;
        }
        const int posizione = posizioneDi(varID);
        if (posizione < 0)
            return false;
        comboDest.setCurrentIndex(posizione);
        return true;
    }

    // Reads the archive when gbRicaricaTassiInteresse is set; clears it when done.
    void Refresh();

    // Content of the last refresh, in list order (by description).
    const QVector<Voce>& voci() const { return voci_; }
    // Position of a type in the list; -1 when not listed.
    int posizioneDi(int32_t id) const;
    // The first entry, in list order, whose description begins with the typed text
    // (letter case ignored); -1 when none or when the text is only blanks.
    int posizionePerTesto(const QString& testo) const;
    // As posizionePerTesto after a refresh, for a type named on the command line or in a file:
    // the entry, or nullptr with the message listing the types of the archive in `errore`.
    const Voce* vocePerTesto(const QString& testo, QString& errore);

private:
    CacheTassoInteresse();
    static void azzeraValoriCorrenti();

    QVector<Voce> voci_;
};
