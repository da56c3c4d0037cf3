var total = 0.0;
while (total < 3) total += 0.25;
do total -= 1 while (total > 0);
