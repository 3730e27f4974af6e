# Turns a text file into a C++ source defining `extern const char* const SYMBOL`.
file(READ ${INPUT} content)
file(WRITE ${OUTPUT} "extern const char* const ${SYMBOL};\nconst char* const ${SYMBOL} = R\"embedded(${content})embedded\";\n")
