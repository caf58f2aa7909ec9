#pragma once
// An edit controller bound to its edit form and its form view: the controller makes the
// form, attaches it to the view on ImpostaControllo, and drops the view on Reset.

#include "ui/tables/ControlloreModifica.h"

#include <memory>

template <class Form, class Vista>
class ControlloreConVista : public ControlloreModifica {
public:
    void ImpostaControllo() override { vista().setForm(form_); }
    void Reset() override { vista_.reset(); }
    Form* formTabella() const { return form_; }

protected:
    explicit ControlloreConVista(QWidget* parent) : ControlloreModifica(parent)
    {
        form_ = new Form(this);
        impostaForm(form_);
    }

    // Created on first use; without ImpostaControllo it has no form and does nothing.
    Vista& vista()
    {
        if (!vista_)
            vista_ = std::make_unique<Vista>();
        return *vista_;
    }

    void caricaVista(int32_t id) override { vista().RefreshView(id); }

    Form* form_ = nullptr;

private:
    std::unique_ptr<Vista> vista_;
};
