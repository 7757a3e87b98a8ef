/*
 * Swaps the calling thread's capability sets through raw capget and capset, keeping the first
 * reading in m_saved for the destructor to restore.
 */
#include "WithoutAccessOverride.h"

#include <sys/syscall.h>
#include <unistd.h>

WithoutAccessOverride::WithoutAccessOverride() {
    // Pid 0 means the calling thread, so construct and destroy on the same one.
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    if (::syscall(SYS_capget, &header, m_saved) != 0) {
        return;
    }
    // Version 3 splits each set into two 32-bit words; both capabilities cleared here, numbers 1
    // and 2, lie in the first.
    __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
    dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_ok = ::syscall(SYS_capset, &header, dropped) == 0;
}

WithoutAccessOverride::~WithoutAccessOverride() {
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    ::syscall(SYS_capset, &header, m_saved);
}
