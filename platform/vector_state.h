#pragma once
// The state of the processor's wide vector registers before a long stretch of arithmetic.
//
// Code of the window toolkit's libraries may return with the upper halves of the 256-bit
// registers in use. Every plain SSE instruction after that (all of this program's float
// arithmetic) then waits on the old upper halves: measured, a recipe search ran three times
// slower after the window had drawn. Clearing the upper halves (vzeroupper) before a search
// and after each event pump inside it removes the wait; it changes no value of this program,
// whose arithmetic lives in the lower 128 bits.
namespace tinctor::platform {

inline void clearUpperVectorState() {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    // Only where the processor and the system have the wide registers (the instruction does
    // not exist elsewhere, and without them there is nothing to clear).
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide)
        asm volatile("vzeroupper" ::: "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7",
#if defined(__x86_64__)
                     "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15",
#endif
                     "memory");
#endif
}

}  // namespace tinctor::platform
