#pragma once
// Everything the core "shows" or "asks" goes through one presenter, installed at start:
// message boxes in the program, options in the calculator, a script in the tests.

#include <QString>
#include <stdexcept>

// Message styles: buttons and icon, as the numbers the program passes around.
enum StileMessaggio {
    vbOKOnly = 0,
    vbCritical = 16,
    vbYesNoCancelQuestion = 35,
    vbYesNoQuestion = 36,
    vbExclamation = 48,
    vbInformation = 64,
};

// Answers.
enum RispostaMessaggio { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

class Presentatore {
public:
    virtual ~Presentatore() = default;
    // Shows a modal message and returns the button pressed.
    virtual int mostraMessaggio(const QString& titolo, const QString& testo, int stile) = 0;
    // Opens the help at a context number.
    virtual void mostraGuida(int /*contesto*/) {}
    // Ends the process at once (start-up failures). Must not return.
    [[noreturn]] virtual void terminaProcesso(int codice);
};

// Raised by presenters that must not end the process (tests) when asked to.
struct ProcessoTerminato : std::runtime_error {
    int codice;
    explicit ProcessoTerminato(int c) : std::runtime_error("processo terminato"), codice(c) {}
};

// The installed presenter; without one, messages go to standard error and are answered No/OK.
Presentatore& gPresentatore();
void gfInstallaPresentatore(Presentatore* p);   // not owned; nullptr restores the default

// Pauses of the documented lengths; a scale of 0 removes them (tests).
void gfPausa(int millisecondi);
void gfImpostaScalaPause(double scala);
