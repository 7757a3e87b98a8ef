// Root opens a file whatever its mode. For as long as this lives, the
// calling thread (the one the host runs on in the tests) gives that right
// up, from its effective capabilities only, so that it takes it back at the
// end; a file of mode 000 is then refused to the host as to anyone else.
#pragma once

#include <linux/capability.h>

class WithoutAccessOverride {
public:
    WithoutAccessOverride();
    ~WithoutAccessOverride();
    WithoutAccessOverride(const WithoutAccessOverride&) = delete;
    WithoutAccessOverride& operator=(const WithoutAccessOverride&) = delete;

    // Whether the right was given up (or never held).
    bool Ok() const { return m_ok; }

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_ok = false;
};
