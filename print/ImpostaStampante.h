#pragma once
// "Imposta Stampante": the system's printer dialog. The printer, paper and orientation
// chosen there stay for the rest of the session; the report printing applies them to the
// printer it prints on.

class QPrinter;
class QWidget;

// Shows the printer dialog; true when the user confirmed a choice.
bool ImpostaStampante(QWidget* padre);

// Copies the session's printer choice (if the user made one) onto `stampante`.
void gfApplicaStampanteImpostata(QPrinter& stampante);
