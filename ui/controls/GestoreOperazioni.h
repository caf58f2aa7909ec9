#pragma once
// What a toolbar needs of the object that takes its operations (the list grid).

#include <cstdint>

class GestoreOperazioni {
public:
    virtual ~GestoreOperazioni() = default;
    // Performs the operation if allowed and then sets codiceTasto to 0.
    virtual void ControlloTipoOperazione(int16_t codice, int16_t& codiceTasto) = 0;
    virtual int32_t GetHelp_Context() const = 0;
};
