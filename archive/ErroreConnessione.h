#pragma once
// Why the archive could not be opened. The archive layer only reports it: what the user is
// told, and whether the process ends, is decided by the caller (the start-up).

enum class ErroreConnessione {
    Nessuno,
    NonValidoONonTrovato,   // no path, a missing or unreadable file, or not a database
    InUso,                  // another program holds the archive locked for writing
    ServerNonDisponibile,   // the PostgreSQL server refused the connection or did not answer
    Danneggiato,            // a SQLite file that SQLite cannot read as the database it says it is
};
