// Placeholder host; replaced by the stand-in for the front end.
extern "C" int IKAVLO(int);
int main() { return IKAVLO(2); }
