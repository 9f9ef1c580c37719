#pragma once
// Registers the shell's compiled-in resources (style sheets and images under
// ":/res/"). Safe to call more than once.
void initShellResources();
