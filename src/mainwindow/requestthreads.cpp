// The bodies of the two request threads of a review fetch.

#include "mainwindow/mainwindow.h"

// PLACEHOLDER: the review-fetch issue sends the page download named by ZQ::te2 into ZQ::ff1 here.
void W1::TH1_Run() {}

// PLACEHOLDER: the review-fetch issue sends the page-1 request named by ZQ::te1 here.
void W1::TH0_Run() {}
