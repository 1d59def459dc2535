// Written in assembly because only there is the stack pointer around one call in plain view:
// a compiler may rebalance the stack after a call however it likes.
#include "tests/windows/StackDrift.h"

#if !defined(__i386__)
#error "The stack drift measure is written for 32-bit x86."
#endif

__asm__(
    ".text\n"
    ".globl tarvix_stack_drift_of_two_argument_call\n"
    "tarvix_stack_drift_of_two_argument_call:\n"
    "    pushl %esi\n"
    "    movl %esp, %esi\n"     // the stack pointer before the arguments go on
    "    movl 8(%esi), %eax\n"  // entry
    "    pushl 16(%esi)\n"      // second argument first
    "    pushl 12(%esi)\n"      // then the first
    "    call *%eax\n"
    "    movl %esp, %eax\n"
    "    subl %esi, %eax\n"  // how far the call left the stack pointer
    "    movl %esi, %esp\n"
    "    popl %esi\n"
    "    ret\n");
